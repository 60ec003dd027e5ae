// The program's life as the application object runs it: forms are created
// through CreateForm and destroyed with the application. Each test makes an
// application of its own, so this suite has its own executable.
#include "uniVemtaro.h"
#include "uniVemtaro_form.h"

#include <gtest/gtest.h>

namespace {

// A throwaway form that records what it saw when its OnCreate handler ran.
class TProbeForm : public TForm {
public:
    TProbeForm()
        : TForm(uniVemtaroForm())
    {
    }
    ~TProbeForm() override { ++destroyed; }

    void FormCreate() override
    {
        referenceAtCreate = reference;
        ++created;
    }

    static inline TProbeForm* reference = nullptr;
    static inline TProbeForm* referenceAtCreate = nullptr;
    static inline int created = 0;
    static inline int destroyed = 0;
};

struct Arguments {
    int argc = 1;
    char name[16] = "lifecycle_tests";
    char* argv[2] = {name, nullptr};
};

} // namespace

TEST(CreateForm, SetsTheReferenceBeforeOnCreateAndTheFirstFormIsTheMainForm)
{
    Arguments arguments;
    {
        TApplication application(arguments.argc, arguments.argv);
        EXPECT_EQ(Application, &application);

        application.CreateForm(TProbeForm::reference);
        TProbeForm* const first = TProbeForm::reference;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(TProbeForm::referenceAtCreate, first);
        EXPECT_EQ(TProbeForm::created, 1);
        EXPECT_EQ(application.MainForm(), first);

        TProbeForm* second = nullptr;
        application.CreateForm(second);
        EXPECT_NE(second, first);
        EXPECT_EQ(application.MainForm(), first);
        EXPECT_EQ(TProbeForm::created, 2);
        EXPECT_EQ(TProbeForm::destroyed, 0);
    }
    EXPECT_EQ(TProbeForm::destroyed, 2) << "the application owns its forms";
    EXPECT_EQ(Application, nullptr);
}

TEST(CreateForm, TheMainWindowFromStartToEnd)
{
    Arguments arguments;
    {
        TApplication application(arguments.argc, arguments.argv);
        ASSERT_EQ(FormMain, nullptr);
        application.CreateForm(FormMain);
        ASSERT_NE(FormMain, nullptr);
        EXPECT_EQ(application.MainForm(), FormMain);
        EXPECT_EQ(FormMain->edtArray->Text(), u"1 2 3");
        EXPECT_EQ(FormMain->speComb->Value(), 36);
        EXPECT_EQ(FormMain->edtIndex->Text(), u"");
        EXPECT_EQ(FormMain->StatusBar->PanelText(0), u"");
        // The arithmetic reaches the status line through the reference.
        EXPECT_EQ(CombinationIndex({5}, 36), -1);
        EXPECT_EQ(FormMain->StatusBar->PanelText(0), u"Еще не реализовано");
    }
    EXPECT_EQ(FormMain, nullptr) << "destroying the window clears the reference";
}
