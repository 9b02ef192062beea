#pragma once

#include "app/DBDataStoreLink.h"
#include "app/MenuErrorDialogHost.h"
#include "platform/core/Current.h"

namespace app {

// The request road's two ways up into the rooms above it, the screen
// framework's dialogs and DB, installed for as long as this lives. A session
// (or a test that runs the first scene) keeps one beside its engine.
class RoadLinks {
public:
    RoadLinks() = default;
    RoadLinks(RoadLinks const&) = delete;
    RoadLinks& operator=(RoadLinks const&) = delete;

private:
    MenuErrorDialogHost m_dialogs;
    DBDataStoreLink m_store;
    platform::Current<Brenmar::ErrorDialogHost>::Scope m_dialogsScope { m_dialogs };
    platform::Current<Brenmar::Net::DataStoreLink>::Scope m_storeScope { m_store };
};

}
