#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Brenmar::Data {

// The web addresses the server could hand out. The client never asks for
// them; its pages come from the settings.
class DomainInfo : public DataElementBase {
public:
    std::string ab_url;
    std::string info_url;
    std::string help_url;
    std::string kiyaku_url;
    std::string pp_url;
    std::string cr_url;
    std::string jlt_url;

    std::string const& AbUrl() const { return ab_url; }
    std::string const& InfoUrl() const { return info_url; }
    std::string const& HelpUrl() const { return help_url; }
    std::string const& KiyakuUrl() const { return kiyaku_url; }
    std::string const& PpUrl() const { return pp_url; }
    std::string const& CrUrl() const { return cr_url; }
    std::string const& JltUrl() const { return jlt_url; }
};
BOOST_DESCRIBE_STRUCT(DomainInfo, (DataElementBase), (ab_url, info_url, help_url, kiyaku_url, pp_url, cr_url, jlt_url))

}
