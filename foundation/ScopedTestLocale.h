#pragma once

#include <locale>
#include <string>

namespace Brenmar {

// For tests: installs a global locale that writes "1.234.567,5" (comma
// decimals, dot thousands) for as long as it lives, to show that a helper
// does not depend on the global C++ locale.
class ScopedTestLocale {
public:
    ScopedTestLocale()
        : m_previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal)))
    {
    }
    ~ScopedTestLocale() { std::locale::global(m_previous); }
    ScopedTestLocale(ScopedTestLocale const&) = delete;
    ScopedTestLocale& operator=(ScopedTestLocale const&) = delete;

private:
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_previous;
};

}
