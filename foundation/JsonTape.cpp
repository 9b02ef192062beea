#include "foundation/JsonTape.h"

#include <simdjson.h>

namespace Brenmar::Json {

static_assert(simdjson::SIMDJSON_PADDING <= ReadPadding, "the receive padding must cover the parser's reads");

struct JsonTape::Parser {
    simdjson::dom::parser parser;
    simdjson::dom::document document;
    bool busy = false;
    // Without its depth bound set, this parser is not used: the full parser reads.
    bool usable = false;

    Parser()
        : usable(parser.allocate(4096, MaxDepth) == simdjson::SUCCESS)
    {
    }
};

namespace {
// Texts above this size are parsed by a parser of their own.
constexpr std::size_t KeptCapacity = 32 * 1024 * 1024;
}

JsonTape::JsonTape(std::string_view text, bool padded)
{
    thread_local Parser shared;
    Parser* parser = nullptr;
    // A tape still being read on this thread keeps the shared parser.
    if (text.size() <= KeptCapacity && !shared.busy) {
        m_shared = &shared;
        m_shared->busy = true;
        parser = m_shared;
    } else {
        m_owned = std::make_unique<Parser>();
        parser = m_owned.get();
    }
    if (!parser->usable)
        return;
    auto result = parser->parser.parse_into_document(parser->document, text.data(), text.size(), !padded);
    if (result.error())
        return;
    m_root = TapeValue(parser->document.tape.get(), parser->document.string_buf.get(), 1);
    m_ok = true;
}

JsonTape::~JsonTape()
{
    if (m_shared)
        m_shared->busy = false;
}

}
