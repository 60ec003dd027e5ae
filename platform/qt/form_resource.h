#pragma once

class QWidget;

// A form as the application compiles it in from its Designer file: what
// builds its controls into a window.
struct TFormResource {
    void (*setup)(QWidget* window);
};
