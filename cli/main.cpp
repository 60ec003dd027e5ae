// vemtaro-index: exact indexes of lottery combinations, on the command line.
#include "commands.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Bytes as they are: no CRLF translation, no end of input at Ctrl+Z; and
    // messages end their lines as the results do, so that the two streams
    // can go to one file.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    FileSource in(stdin);
    return RunVemtaroIndex(argc, argv, Streams{in, stdout, stderr});
}
