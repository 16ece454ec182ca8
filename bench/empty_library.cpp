// A library with almost nothing to load, as a dlopen baseline.
extern "C" int vandrel_empty() { return 0; }
