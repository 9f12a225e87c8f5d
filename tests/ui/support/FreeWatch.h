// Whether one object's memory is given back: a reference count brought to 0 is not enough.
// The program's objects come from the global operator new; this test support replaces the
// global operator delete, in a program that uses it, to watch one address at a time.
#ifndef VERINUM_TESTS_UI_SUPPORT_FREEWATCH_H
#define VERINUM_TESTS_UI_SUPPORT_FREEWATCH_H

// From now on, notes whether the memory at `object` is deleted; null stops watching.
void WatchFree(const void* object);
bool WatchedWasFreed();

#endif
