// The source the libraries' shared precompiled header is built with.
