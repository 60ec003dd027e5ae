#pragma once

#include <string_view>

class QWidget;

// Builds a form's controls into its window, as compiled from its Designer file.
using FormSetup = void (*)(QWidget* window);

// The compiled form of that name (the Designer file's class), or nullptr.
// Generated at build time from the project's forms.
FormSetup FindFormSetup(std::string_view name);
