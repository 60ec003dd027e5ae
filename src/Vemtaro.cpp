#include "forms.h"
#include "uniVemtaro.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    Application->CreateForm(FormMain);
    return Application->Run();
}
