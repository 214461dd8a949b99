// Does nothing when called; it only gives the library a symbol.
void VantileGameLibraryAnchor() {}
