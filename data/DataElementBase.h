#pragma once

#include <boost/describe/class.hpp>

namespace Brenmar::Data {

// Base of every master record (…Data) and player record (…Info). A record is
// brought to life in two steps: Setup right after its JSON has been read, and
// LazySetup once every table it links to is present (the login's link pass).
class DataElementBase {
public:
    virtual ~DataElementBase() = default;

    // Works on the record alone: typed enums, line breaks, parsed lists.
    virtual void Setup() { }
    // Turns ids into links through DB; master records run each look-up under
    // the data check so a missing id fails only that link.
    virtual void LazySetup() { }

    // For a record that arrives after login: both steps, in order.
    void AllSetup()
    {
        Setup();
        LazySetup();
    }
};
BOOST_DESCRIBE_STRUCT(DataElementBase, (), ())

}
