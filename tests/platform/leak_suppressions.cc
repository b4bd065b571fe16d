// The font library loads the machine's font configuration once per process for the layout
// library, which keeps the faces of the fonts it set, with the font configuration's patterns
// of them, in a cache of its own until the process ends: the writer program is one process
// per document, and these tests lay out many documents in one process. The sanitizer's fast
// stack walk stops inside the font library, so the library itself is named. Read by
// LeakSanitizer in the sanitizer build; unused otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
