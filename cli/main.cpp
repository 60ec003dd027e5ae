// vemtaro-index: exact indexes of lottery combinations, on the command line.
// On Windows the entry is wmain, in windows_entry.cpp.
#include "commands.h"

#include <cstdio>

#ifndef _WIN32
int main(int argc, char** argv)
{
    FileSource in(stdin);
    return RunVemtaroIndex(argc, argv, Streams{in, stdout, stderr});
}
#endif
