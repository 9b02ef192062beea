/*
 * Builds web and store addresses from the current settings on each call, with the shipped values
 * as defaults, so a changed setting shows in the next address without a restart.
 */
#include "data/DBTexts.h"

#include "platform/core/Current.h"
#include "platform/core/Settings.h"

namespace Brenmar::Data {

std::string DBTexts::WebPage(std::string_view path)
{
    return "https://" + platform::Current<platform::Settings>::Get().GetString(WebContentHostKey, DefaultWebContentHost) + std::string(path);
}

std::string DBTexts::UrlGoogleStore()
{
    return platform::Current<platform::Settings>::Get().GetString(UrlGoogleStoreKey, DefaultUrlGoogleStore);
}

std::string DBTexts::UrlAppStore()
{
    return platform::Current<platform::Settings>::Get().GetString(UrlAppStoreKey, DefaultUrlAppStore);
}

}
