#include "uniVemtaro.h"

#include "conversions.h"
#include "dialogs.h"
#include "shell.h"
#include "uniVemtaro_form.h"

#include <cfloat>
#include <cmath>

// The coefficients are rounded from an extended-precision quotient; with a
// 53-bit long double the results for large arguments would differ.
static_assert(LDBL_MANT_DIG == 64, "Binomial needs a long double with a 64-bit significand");

std::vector<std::int32_t> arrComb;
TFormMain* FormMain = nullptr;

namespace {

// The smallest magnitude that no longer rounds to a finite double: halfway
// between DBL_MAX and 2^1024, which rounds to even, that is to infinity.
constexpr long double kDoubleOverflow = 0x1.fffffffffffff8p1023L;
constexpr long double kInt64Bound = 0x1p63L;

// Multiplies with a 64-bit significand and stores the product as a double, as
// the floating-point unit does. False when the stored product would overflow.
bool MultiplyInto(double& accumulator, long double factor)
{
    const long double product = static_cast<long double>(accumulator) * factor;
    if (!(std::fabs(product) < kDoubleOverflow))
        return false;
    accumulator = static_cast<double>(product);
    return true;
}

std::int32_t WrappingSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

std::int64_t Binomial(std::int32_t n, std::int32_t a)
{
    // The factors run from a - n + 1 up to a; that first factor wraps in 32 bits.
    const std::int32_t first = static_cast<std::int32_t>(static_cast<std::uint32_t>(a)
                                                         - static_cast<std::uint32_t>(n) + 1u);
    double numerator = 1.0;
    for (std::int64_t factor = first; factor <= a; ++factor) {
        if (!MultiplyInto(numerator, static_cast<long double>(factor)))
            return -1;
        if (numerator == 0.0)
            break; // every further product is 0 as well
    }

    // Past 170! the denominator overflows, so this loop is short for any n.
    double denominator = 1.0;
    for (std::int64_t factor = 2; factor <= n; ++factor) {
        if (!MultiplyInto(denominator, static_cast<long double>(factor)))
            return -1;
    }

    const long double quotient = static_cast<long double>(numerator) / denominator;
    const long double rounded = std::nearbyint(quotient); // halves to even
    if (!(rounded >= -kInt64Bound && rounded < kInt64Bound))
        return -1;
    return static_cast<std::int64_t>(rounded);
}

std::int64_t CombinationIndex(std::vector<std::int32_t> numbers, std::int32_t N)
{
    const std::size_t count = numbers.size();
    if (count < 2 || count > 7) {
        if (FormMain)
            FormMain->ShowStatus(u"Еще не реализовано");
        return -1;
    }
    const auto k = static_cast<std::int32_t>(count);

    // Total minus the combinations that come after: term i counts those that
    // share the first i numbers and have a larger one in place i. The sum wraps
    // in 64 bits for entries far outside 1..N.
    auto index = static_cast<std::uint64_t>(Binomial(k, N));
    for (std::int32_t i = 0; i + 1 < k; ++i)
        index -= static_cast<std::uint64_t>(Binomial(k - i, WrappingSub(N, numbers[i])));
    index -= static_cast<std::uint64_t>(static_cast<std::int64_t>(WrappingSub(N, numbers[k - 1])));
    return static_cast<std::int64_t>(index);
}

TFormMain::TFormMain()
    : TForm(uniVemtaroForm())
    , Label1(Component<TLabel>("Label1"))
    , speComb(Component<TSpinEdit>("speComb"))
    , Label2(Component<TLabel>("Label2"))
    , edtArray(Component<TEdit>("edtArray"))
    , Label3(Component<TLabel>("Label3"))
    , Button1(Component<TButton>("Button1"))
    , edtIndex(Component<TEdit>("edtIndex"))
    , Label4(Component<TLabel>("Label4"))
    , Label5(Component<TLabel>("Label5"))
    , StatusBar(Component<TStatusBar>("StatusBar"))
{
    Label5->SetCaption(Utf8ToString(VEMTARO_PORTAL_URL));
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Label5->OnClick = [this](TObject* Sender) { Label5Click(Sender); };
}

TFormMain::~TFormMain()
{
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate()
{
    edtIndex->SetText(String());
}

void TFormMain::ShowStatus(const String& text)
{
    StatusBar->SetPanelText(0, text);
}

bool TFormMain::AppendConverted(const String& token)
{
    // The element exists before the conversion, so a failed token leaves a 0.
    arrComb.push_back(0);
    try {
        arrComb.back() = StrToInt(token);
        return true;
    } catch (const EConvertError&) {
        ShowStatus(u"В поле должны быть только цифры,разделенные пробелами");
        return false;
    }
}

bool TFormMain::ParseCombination(const String& text)
{
    arrComb.clear();
    String token;
    for (const char16_t c : text) {
        if (c != u' ') {
            token += c;
            continue;
        }
        if (!token.empty() && !AppendConverted(token))
            return false;
        token.clear();
    }
    return token.empty() || AppendConverted(token);
}

bool TFormMain::CheckCombination()
{
    if (arrComb.empty()) {
        ShowStatus(u"Массив пустой");
        return false;
    }
    if (arrComb.size() > 7) {
        ShowStatus(u"Больше 7 цифр не реализовано");
        return false;
    }
    for (std::size_t i = 1; i < arrComb.size(); ++i) {
        if (arrComb[i] <= arrComb[i - 1]) {
            ShowStatus(u"Цифры должны идти по возрастанию");
            return false;
        }
    }
    // No lottery has a ball 0 or below; the order check covers all but the first.
    if (arrComb.front() < 1) {
        ShowStatus(u"Цифры должны быть не меньше 1");
        return false;
    }
    // The order check makes the last number the largest.
    if (arrComb.back() > speComb->Value()) {
        ShowStatus(u"Цифры не должны превышать максимальное число шаров");
        return false;
    }
    return true;
}

void TFormMain::Button1Click(TObject* /*Sender*/)
{
    edtIndex->SetText(String());
    const String entry = edtArray->Text();
    // A failed conversion ends the command: the list it leaves holds a number
    // the user never typed.
    if (!ParseCombination(entry)) {
        ShowMessage(u"Ошибка преобразования");
        return;
    }
    if (!CheckCombination()) {
        ShowMessage(u"Ошибка в поле ввода");
        return;
    }
    const std::int32_t ballCount = speComb->Value();
    edtIndex->SetText(IntToStr(CombinationIndex(arrComb, ballCount)));
}

void TFormMain::Label5Click(TObject* Sender)
{
    const auto* label = dynamic_cast<const TLabel*>(Sender);
    if (!label)
        return;
    const std::string address = StringToUtf8(label->Caption());
    ShellExecuteA(this, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
