/*
 * Defines the global string LastFileSpec, which starts out as a wildcard mask.
 */
#include "app/LastFileName.h"

std::string LastFileSpec = "*.*";
