#include "forms.h"

String ApplicationTitleFromPath(const String& executablePath)
{
    // Either slash ends a folder: Windows takes both, and a title is never
    // made from a file name that holds one.
    const std::size_t slash = executablePath.find_last_of(u"\\/");
    const String fileName = slash == String::npos ? executablePath : executablePath.substr(slash + 1);
    const String stem = fileName.substr(0, fileName.find(u'.'));
    if (stem.size() <= 1)
        return stem;
    return stem.substr(0, 1) + LowerCase(stem.substr(1));
}
