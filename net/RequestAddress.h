#pragma once

#include "net/APIDataBase.h"

#include <string>
#include <string_view>

namespace Brenmar::Net {

// Where requests go: the base address, "/", the application version, "/",
// the API's path name and "?ts=" with the request record's time stamp.
// The base address is the setting "server_base_url"; the development and
// staging addresses of the scene are read by nothing, so only this one exists.
class RequestAddress {
public:
    static constexpr std::string_view BaseUrlSetting = "server_base_url";
    static constexpr std::string_view DefaultBaseUrl = "http://127.0.0.1:8080";

    // The base address.
    static std::string URL();
    // The base address joined with the application version.
    static std::string RequestURL();
    // The path the road adds: the row's path name and the time stamp query.
    static std::string ApiPath(APIDataBase const& row, std::string_view ts);
    // The whole address of one request.
    static std::string For(APIDataBase const& row, std::string_view ts);
};

}
