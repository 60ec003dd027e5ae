#pragma once

// Runs vemtaro-index in the test's own process, on temporary files for its
// standard streams, and keeps what it wrote.

#include "commands.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct Outcome {
    int status;
    std::string out;
    std::string errors;
};

inline std::string ReadBack(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

inline Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& input = "")
{
    std::vector<const char*> argv{"vemtaro-index"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    const int status = RunVemtaroIndex(static_cast<int>(argv.size()), argv.data(), Streams{in, out, errors});
    std::fclose(in);
    return Outcome{status, ReadBack(out), ReadBack(errors)};
}

// A file under the test's temporary folder, with the given bytes.
inline std::string WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + "vemtaro_index_" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
