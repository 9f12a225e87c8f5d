// The program's built-in web addresses, all on the maker's site. The maker's real host is
// not known yet; every address takes it from here.
#ifndef VERINUM_APP_WEBADDRESSES_H
#define VERINUM_APP_WEBADDRESSES_H

#define VERINUM_MAKER_SITE "https://www.merrow-software.example"

// Opened by Online Help and by the About box's link.
inline constexpr char HELP_URL[] = VERINUM_MAKER_SITE "/verinum.html";
// Shown as the About box's link text (the resource script spells it out too), never
// opened: written as people say it, so that it fits on the About box's one line.
inline constexpr char HOME_URL[] = "www.merrow-software.example";
// Loaded in the banner.
inline constexpr char BANNER_URL[] = VERINUM_MAKER_SITE "/fbverinum.html";

#endif
