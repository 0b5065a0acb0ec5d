// A library the portability shims open in the tests.
extern "C" int shimLibraryAnswer() {
    return 42;
}
