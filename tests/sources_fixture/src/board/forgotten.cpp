// A source file that cmake/sources.cmake does not list.
