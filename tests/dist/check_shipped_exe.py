#!/usr/bin/python3
"""Checks the shipped Verinum.exe as Windows will load it: a 32-bit GUI program that needs
no DLL beyond the system's, is Terminal-Server aware, says it is version 1.4, asks for no
elevation and no newer common controls, draws itself at each monitor's scale (per-monitor
DPI aware v2 where Windows knows it, system aware elsewhere) on Windows 7 to 11, and fits the size budget once
stripped.
With --console, checks the shipped verinum-check.exe instead: a 32-bit console program,
stripped as it is shipped, that needs no DLL beyond the system's.

Usage: check_shipped_exe.py EXE STRIP [--console]
       (STRIP: the i686 strip tool; the exe is not changed)
"""

import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

VERSION = "1.4"
SIZE_BUDGET = 512 * 1024
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll",
               "oleaut32.dll", "comctl32.dll", "advapi32.dll", "msvcrt.dll",
               "oleacc.dll"}
IMAGE_FILE_MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
IMAGE_SUBSYSTEM_WINDOWS_CUI = 3
IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE = 0x8000
RT_VERSION, RT_MANIFEST = 16, 24


class PortableExecutable:
    """Just enough of a PE reader for headers, imports and resources."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        (self.machine, sections, _, self.symbol_table, self.symbols,
         optional_size) = struct.unpack_from("<HHIIIH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        # The data directories follow the fields whose width differs between PE32 and PE32+.
        directories = optional + (96 if self.magic == PE32_MAGIC else 112)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", data, table + 40 * i + 8)
                         for i in range(sections)]  # virtual size, address, raw size, raw offset
        # A name of more than eight bytes, such as a debug section's, is "/" and an offset
        # into the string table that follows the symbols.
        strings = self.symbol_table + 18 * self.symbols
        self.section_names = []
        for i in range(sections):
            name = data[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode()
            if name.startswith("/") and self.symbol_table:
                at = strings + int(name[1:])
                name = data[at:data.index(b"\0", at)].decode()
            self.section_names.append(name)

    def offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        rva = self.directories[1][0]
        names = []
        while True:
            name = struct.unpack_from("<5I", self.data, self.offset(rva))[3]
            if name == 0:
                return names
            names.append(self.string(name))
            rva += 20

    def resource(self, kind):
        """The first resource of the kind (any name, any language), as bytes, or None."""
        if self.directories[2][0] == 0:
            return None
        root = self.offset(self.directories[2][0])

        def first_entry(directory, wanted=None):
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if wanted is None or key == wanted:
                    return target
            return None

        entry = first_entry(root, kind)
        if entry is None:
            return None
        for _ in range(2):  # name, then language
            entry = first_entry(root + (entry & 0x7FFFFFFF))
        rva, size = struct.unpack_from("<II", self.data, root + entry)
        return self.data[self.offset(rva):self.offset(rva) + size]


def version_info(block):
    """The fixed file and product versions and the string table of a VS_VERSIONINFO."""
    strings = {}

    def node(at):
        length, value_length, text = struct.unpack_from("<HHH", block, at)
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if text else value_length
        return key, length, value, value_bytes, (value + value_bytes + 3) & ~3

    def walk(at, end, depth):
        while at < end:
            key, length, value, value_bytes, children = node(at)
            if depth == 2:  # StringFileInfo > language table > string
                strings[key] = block[value:value + value_bytes].decode("utf-16-le").rstrip("\0")
            elif key == "StringFileInfo" or depth == 1:
                walk(children, at + length, depth + 1)
            at = (at + length + 3) & ~3

    key, length, value, _, children = node(0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", block, value)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        raise ValueError("no VS_VERSION_INFO")
    walk(children, length, 0)

    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings


# What Windows 10 (1607 and later) and 11 read, in order of preference (per-monitor v2, or
# system aware where Windows 10 has no v2: per-monitor v1 would not lay the dialog out
# again); what Windows 7 to 8.1 read (system aware); the Windows versions it declares.
DPI_AWARENESS = ["permonitorv2", "system"]
DPI_AWARE = "true"
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
WINDOWS_SETTINGS = {"dpiAware": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                    "dpiAwareness": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}


def dpi_problems(root):
    """Windows matches the two settings only in their own namespaces, the values without
    regard to case."""
    problems = []
    settings = {}
    for name, namespace in WINDOWS_SETTINGS.items():
        found = [e.text or "" for e in root.iter(f"{{{namespace}}}{name}")]
        if len(found) != 1:
            problems.append(f"manifest has {len(found)} {name} settings in {namespace}, not one")
        settings[name] = found[0].strip().lower() if found else None
    awareness = [value.strip() for value in (settings["dpiAwareness"] or "").split(",")]
    if awareness != DPI_AWARENESS:
        problems.append(f"dpiAwareness is {settings['dpiAwareness']!r}, not PerMonitorV2, System")
    if settings["dpiAware"] != DPI_AWARE:
        problems.append(f"dpiAware is {settings['dpiAware']!r}, not {DPI_AWARE!r}")
    declared = {e.get("Id", "").lower() for e in root.iter()
                if e.tag == "{urn:schemas-microsoft-com:compatibility.v1}supportedOS"}
    for guid, name in SUPPORTED_OS.items():
        if guid not in declared:
            problems.append(f"manifest does not declare {name} as supported")
    return problems


def manifest_problems(xml):
    root = ET.fromstring(xml)
    problems = dpi_problems(root)
    levels = [e for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
    if [(e.get("level"), e.get("uiAccess")) for e in levels] != [("asInvoker", "false")]:
        problems.append("manifest does not ask for asInvoker without uiAccess")
    for identity in root.iter():
        if identity.tag.endswith("assemblyIdentity") and "Common-Controls" in identity.get("name", ""):
            problems.append("manifest depends on a common-controls library")
    return problems


def common_problems(pe, subsystem):
    """What both shipped programs must be: i686, of their subsystem, with only system DLLs."""
    problems = []
    if pe.machine != IMAGE_FILE_MACHINE_I386 or pe.magic != PE32_MAGIC:
        problems.append(f"not PE32 for i386 (machine {pe.machine:#x}, magic {pe.magic:#x})")
    if pe.subsystem != subsystem:
        problems.append(f"subsystem {pe.subsystem}, not {subsystem}")
    foreign = sorted(name for name in pe.imports() if name.lower() not in SYSTEM_DLLS)
    if foreign:
        problems.append(f"imports DLLs that are not the system's: {', '.join(foreign)}")
    return problems


def check_console(path):
    with open(path, "rb") as exe:
        pe = PortableExecutable(exe.read())
    problems = common_problems(pe, IMAGE_SUBSYSTEM_WINDOWS_CUI)
    debug = [name for name in pe.section_names if name.startswith(".debug")]
    if pe.symbols or debug:
        problems.append(f"not stripped: {pe.symbols} symbols, sections {', '.join(debug)}")
    print(f"{path}:\n  machine {pe.machine:#x}, subsystem {pe.subsystem}, "
          f"{os.path.getsize(path)} bytes, sections {', '.join(pe.section_names)}\n"
          f"  imports {', '.join(pe.imports())}")
    return problems


def check(path, strip):
    with open(path, "rb") as exe:
        pe = PortableExecutable(exe.read())
    facts = [f"machine {pe.machine:#x}", f"optional header {pe.magic:#x}",
             f"subsystem {pe.subsystem}"]
    problems = common_problems(pe, IMAGE_SUBSYSTEM_WINDOWS_GUI)
    # Without it, on a Remote Desktop host GetWindowsDirectory gives a per-user folder, in
    # which the link label finds no help viewer for its hand cursor.
    facts.append(f"DLL characteristics {pe.dll_characteristics:#06x}")
    if not pe.dll_characteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE:
        problems.append("not Terminal-Server aware (link with --tsaware)")

    imports = pe.imports()
    version = pe.resource(RT_VERSION)
    if version is None:
        problems.append("no version resource")
    else:
        file_version, product_version, strings = version_info(version)
        facts.append(f"version {file_version} / {product_version}, FileVersion "
                     f"{strings.get('FileVersion')!r}, ProductVersion {strings.get('ProductVersion')!r}")
        wanted = f"{VERSION}.0.0"
        if (file_version, product_version) != (wanted, wanted):
            problems.append(f"fixed versions {file_version} / {product_version}, not {wanted}")
        for key in ("FileVersion", "ProductVersion"):
            if strings.get(key) != VERSION:
                problems.append(f"{key} is {strings.get(key)!r}, not {VERSION!r}")

    manifest = pe.resource(RT_MANIFEST)
    problems += ["no application manifest"] if manifest is None else manifest_problems(manifest)

    with tempfile.TemporaryDirectory() as scratch:
        stripped = os.path.join(scratch, "Verinum.exe")
        subprocess.run([strip, "-o", stripped, path], check=True)
        size = os.path.getsize(stripped)
    if size > SIZE_BUDGET:
        problems.append(f"stripped size {size} bytes exceeds {SIZE_BUDGET}")

    facts.append(f"{size} bytes stripped ({size / 1024:.1f} KiB of {SIZE_BUDGET // 1024})")
    facts.append(f"imports {', '.join(imports)}")
    print(f"{path}:\n  " + "\n  ".join(facts))
    return problems


def main():
    if len(sys.argv) == 4 and sys.argv[3] == "--console":
        problems = check_console(sys.argv[1])
    elif len(sys.argv) == 3:
        problems = check(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
