#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brenmar::Data {
class EquipInfo;
}

namespace Brenmar::Menu {

class CardEquipIcon;

// One equipment slot of the equipment screen: the item's card icon, its
// name and its ability description. The slot holds a working copy only; the
// screen sends the slots' ids when it is left.
class EquipInfoPanel : public platform::engine::Component {
public:
    using IconCallback = std::function<void(CardEquipIcon*)>;

    platform::engine::Ref<platform::engine::SceneObject> iconRoot;
    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textDescritpion;

    // Null until the first Setup, or when the icon template is missing.
    CardEquipIcon* CardIcon() const;
    // The icon's record; none for an empty slot.
    std::shared_ptr<Data::EquipInfo> EquipInfo() const;
    // The record's `twid`; for an empty slot the id kept by KeepStoredId, else 0.
    std::int64_t TransactionId() const;
    std::int64_t KeptId() const { return m_keptId; }
    // The hero's stored id that names nothing the player owns: the slot shows
    // empty but sends that id back until the player puts or empties something
    // there, so opening and leaving the screen changes nothing.
    void KeepStoredId(std::int64_t twid) { m_keptId = twid; }

    // Makes the card icon the first time (with that tap handler), then shows the record.
    void Setup(std::shared_ptr<Data::EquipInfo> equipInfo, IconCallback onIconTapped);
    // Shows the record, or an empty slot for none.
    void UpdateCardIcon(std::shared_ptr<Data::EquipInfo> equipInfo);
    void OnEmptyCardIcon();

private:
    platform::engine::Ref<CardEquipIcon> m_cardIcon;
    // Kept apart from the icon, which forgets a record whose master row is
    // missing: the slot must still send that record's id.
    std::shared_ptr<Data::EquipInfo> m_equipInfo;
    std::int64_t m_keptId { 0 };
};

}
