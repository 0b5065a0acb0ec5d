// A library with a function no loaded library defines: it opens only when symbols are bound late.
extern "C" int shimLibraryNowhere();

extern "C" int shimLibraryCallsNowhere() {
    return shimLibraryNowhere();
}
