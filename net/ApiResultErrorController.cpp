/*
 * Turns a failed API call into one dialog text and decides what closing it does. OnResultError
 * hides the connecting panel, gets the message, code and return flag from MessageFor, and passes
 * them to OnOpenAlertMessage. That function has BuildAlertText compose the text, then opens the
 * dialog through the host. The logout runs only from the closing callback, so nothing is released
 * while the message is still showing.
 */
#include "net/ApiResultErrorController.h"

#include "net/APIResponse.h"
#include "net/DataStoreLink.h"
#include "net/ErrorDialogHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar {

using Net::APIResultCode;

namespace {

constexpr std::string_view NoAnswerMessage = "通信結果の情報がありません。";
constexpr std::string_view MaintenanceFallback = "現在メンテナンス中のため\nゲームをプレイすることができません。";
constexpr std::string_view ReturnToTitle = "タイトルへ戻ります。";

// One row per code with its own text; the flag says whether closing ends the session.
struct FixedMessage {
    APIResultCode code;
    std::string_view message;
    bool isReturnToTitle;
};

// Searched from the top by code. Maintenance has no row because MessageFor handles it first, and a
// code without a row gets OtherCodeMessage and returns to the title.
constexpr FixedMessage FixedMessages[] = {
    { APIResultCode::Parameter, "パラメータ不正エラーです。", true },
    { APIResultCode::Hash, "ハッシュ値不正エラーです。", true },
    { APIResultCode::Account, "アカウント停止中です。", true },
    { APIResultCode::ApMax, "既にスタミナは全回復してます。", false },
    { APIResultCode::ShortageOfPoint, "所持ダイヤが不足しています。", false },
    { APIResultCode::ShortageOfItem, "所持アイテムが不足しています。", false },
    { APIResultCode::Expired, "有効期限が切れています。", false },
    { APIResultCode::LimitCount, "回数制限エラーです。", false },
    { APIResultCode::InvalidTransferId, "引き継ぎID・パスワードが無効です。", false },
    { APIResultCode::InvalidTransferPassword, "引き継ぎID・パスワードが無効です。", false },
    { APIResultCode::InvalidQuestId, "無効なクエストになります。", false },
    { APIResultCode::Undefined, "不明なエラーです。", true },
};

constexpr std::string_view OtherCodeMessage = "通信エラーです。";

}

ApiResultErrorController::ResultMessage ApiResultErrorController::MessageFor(Net::APIResponse const* response)
{
    // A missing answer is reported as Undefined, so the dialog shows -1 as its code.
    if (!response)
        return { std::string(NoAnswerMessage), APIResultCode::Undefined, true };
    auto code = response->ResultCode();
    if (code == APIResultCode::Maintenance) {
        // An empty notice would leave the player with a bare code line.
        auto const* info = response->Maintenance_Info();
        auto message = info && !info->Message().empty() ? info->Message() : std::string(MaintenanceFallback);
        return { std::move(message), code, true };
    }
    for (auto const& fixed : FixedMessages) {
        if (fixed.code == code)
            return { std::string(fixed.message), code, fixed.isReturnToTitle };
    }
    // Known codes without a text end here: result 40 gives the general message, keeps 40 in the
    // code line and returns to the title.
    return { std::string(OtherCodeMessage), code, true };
}

std::string ApiResultErrorController::BuildAlertText(std::string_view message, APIResultCode resultCode, Net::APIType apiType,
    bool isReturnToTitle, bool isTitleMenuLoaded)
{
    std::string text(message);
    // Only the text depends on the title being loaded. The flag itself is untouched, so closing
    // still logs out on the title screen.
    if (isReturnToTitle && !isTitleMenuLoaded) {
        if (!message.empty())
            text += '\n';
        text += ReturnToTitle;
    }
    // The code line starts with its own line break, even after an empty message. QuestStart with
    // result 48 ends in "[130-48]"; a code of -1 gives a double dash, as in "[131--1]".
    text += "\n<size=80%>[";
    text += std::to_string(static_cast<std::int32_t>(apiType));
    text += '-';
    text += std::to_string(static_cast<std::int32_t>(resultCode));
    text += "]</size>";
    return text;
}

void ApiResultErrorController::OnResultError(Net::APIResponse const* response, Net::APIType apiType)
{
    // Forced, because a caller may have turned hiding off for a sequence of requests, and the
    // panel blocks touches the dialog needs.
    platform::engine::InstalledOrNone<ErrorDialogHost>().ForceHideConnectingPanel();
    auto shown = MessageFor(response);
    // The dialog shows -1 for a code the client does not know; the log keeps the number sent.
    if (response && shown.resultCode == APIResultCode::Undefined)
        platform::Log::Warning("ApiResultErrorController: API " + std::to_string(static_cast<std::int32_t>(apiType))
            + " failed with result " + std::to_string(response->result));
    OnOpenAlertMessage(shown.message, shown.resultCode, apiType, shown.isReturnToTitle);
}

void ApiResultErrorController::OnOpenAlertMessage(std::string const& message, APIResultCode resultCode, Net::APIType apiType,
    bool isRerturnToTitle)
{
    auto& host = platform::engine::InstalledOrNone<ErrorDialogHost>();
    auto text = BuildAlertText(message, resultCode, apiType, isRerturnToTitle, host.IsTitleMenuLoaded());
    // The flag is captured by value because the dialog can close long after this call has
    // returned. The data store is looked up at that moment, not when the dialog opens.
    host.OpenMessageDialog(text, [isRerturnToTitle] {
        if (isRerturnToTitle)
            platform::engine::InstalledOrNone<Net::DataStoreLink>().OnUserLogout();
    });
}

}
