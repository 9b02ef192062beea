/*
 * Lets headers name net types in pointers, references and function declarations without pulling in
 * their definitions. Code that creates an object, reads a member or derives from a class still
 * needs the full header.
 */
#pragma once

#include <cstdint>

// Declarations other headers include instead of the full net headers.
namespace Brenmar {
class ApiResultErrorController;
class ErrorDialogHost;
}

namespace Brenmar::Net {

// The underlying type is required to declare an enum without its members, and it must match the
// definition. With it the enum has a known size and can be stored or passed by value.
enum class APIResultCode : std::int32_t;
enum class APIType : std::int32_t;
enum class PLRequestError : std::int32_t;
enum class QuestEndType : std::int32_t;

class APIDataBase;
class APIManager;
class ApiData;
class DataStoreLink;
class RequestAddress;

template<typename T>
class PLResponse;
class APIResponse;
class MaintenanceInfo;

// Request records.
class APIPostRequest;
class PlayerPostRequest;
class RaidPostRequest;
class LoginPostRequest;
class UserEntryRequest;
class UserUpdateRequest;
class TransferRequest;
class TransferPasswordRequest;
class SkillEditRequest;
class EquipEditRequest;
class FavoriteIconEditRequest;
class SetTimeRequest;
class DeleteBoxRequest;
class UnitMixRequest;
class EquipMixRequest;
class SkillMixRequest;
class WardaneReinforceRequest;
class StRecoveryRequest;
class TutorialUpdateRequest;
class MissionListRequest;
class CostumeEditRequest;

// Answer records.
class AppInfoResponse;
class APIMasterResponse;
class UserEntryResponse;
class UserUpdateResponse;
class TransferPasswordResponse;
class TransferResponse;
class CostumeEditResponse;
class DeckEditResponse;
class EquipEditResponse;
class FavoriteIconEditResponse;
class WardaneReinforceResponse;
class SkillEditResponse;
class TutorialUpdateResponse;
class MasterResponse;
class NoticeAPIResponse;

}
