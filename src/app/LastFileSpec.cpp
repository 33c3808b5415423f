/*
 * Gives LastFileSpec its storage and its initial mask.
 */
#include "app/LastFileSpec.h"

std::string LastFileSpec = "*.*";
