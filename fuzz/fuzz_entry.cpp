// Feeds arbitrary bytes through the window's own path: the parse, the checks
// and the index, with the first byte as the ball count and the rest as the
// entry text. Whatever passes the checks must get its exact rank.
#include "forms.h"
#include "exact_reference.h"
#include "uniVemtaro.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int applicationArgc = 1;
    static char* applicationArgv[] = {(*argv)[0], nullptr};
    static TApplication application(applicationArgc, applicationArgv);
    Application->CreateForm(FormMain);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int balls = 1 + data[0] % 99; // the window keeps the count within 1..99
    const String entry = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    FormMain->speComb->SetValue(balls);

    const bool parsed = FormMain->ParseCombination(entry);
    if (!parsed) {
        // The parse leaves the numbers before the bad token and a 0 for it.
        Require(!arrComb.empty() && arrComb.back() == 0);
        Require(FormMain->StatusBar->PanelText(0) == u"В поле должны быть только цифры,разделенные пробелами");
        return 0;
    }
    if (!FormMain->CheckCombination())
        return 0;

    const std::vector<std::int32_t> numbers = arrComb;
    Require(numbers.size() >= 1 && numbers.size() <= 7);
    Require(numbers.front() >= 1 && numbers.back() <= balls);
    for (std::size_t i = 1; i < numbers.size(); ++i)
        Require(numbers[i - 1] < numbers[i]);

    const std::int64_t index = CombinationIndex(numbers, balls);
    if (numbers.size() == 1)
        Require(index == -1);
    else
        Require(index == static_cast<std::int64_t>(*exact::IndexOf(numbers, balls)));
    return 0;
}
