#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInspector.h"
#include "ui/MenuAudio.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/MenuControllerLayout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Menu::testing {

// What the fakes and the audio recorder write, in call order.
struct CallLog {
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    std::size_t Count(std::string const& call) const { return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call)); }
    bool Has(std::string const& call) const { return Count(call) > 0; }
    // `expected` appears in `calls` in this order (other calls may come between).
    bool InOrder(std::vector<std::string> const& expected) const
    {
        std::size_t at = 0;
        for (auto const& call : calls) {
            if (at < expected.size() && call == expected[at])
                ++at;
        }
        return at == expected.size();
    }
    std::string Joined() const
    {
        std::string text;
        for (auto const& call : calls)
            text += call + " ";
        return text;
    }
};

class RecordingAudio : public MenuAudio {
public:
    explicit RecordingAudio(CallLog& log)
        : m_log(log)
    {
    }
    void PlayTapSE() override { m_log.Add("sound:tap"); }
    void PlayCancelSE() override { m_log.Add("sound:cancel"); }
    void PlayBgm(std::string const& assetId, float) override { m_log.Add("bgm:" + assetId); }
    void PlaySE(platform::audio::ClipPtr const&) override { m_log.Add("sound:effect"); }

private:
    CallLog& m_log;
};

// A fresh engine with the first scene's screen stack (uncovered), the
// framework's dialog scenes, an event system and a recording audio.
class MenuTestWorld : public platform::engine::SteppedWorld<MenuTestWorld> {
public:
    MenuTestWorld()
    {
        engine.Log().SetEcho(false);
        engine.Services().Set<MenuAudio>(std::make_shared<RecordingAudio>(log));
        engine.Services().Set<CallLog>(std::shared_ptr<CallLog>(std::shared_ptr<CallLog> {}, &log));
        MenuControllerLayout::RegisterDialogScenes(engine);
        engine.RegisterScene("Main", [](platform::engine::Engine& e, platform::engine::Scene&) {
            e.CreateObject("EventSystem").AddComponent<platform::ui::EventSystem>();
            MenuControllerLayout::Build(e);
        });
        engine.LoadScene("Main", platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
        Frames(2);
        controller = MenuController::Instance();
        MenuController::FadeOut(std::nullopt, 0.0f);
        log.calls.clear();
    }

    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        for (auto* menu : controller->Menus())
            names.push_back(menu->Name());
        return names;
    }
    bool HasLogLine(std::string const& text) { return engine.Log().Contains(text); }
    // The world's call log, as the fakes built in scenes find it.
    static CallLog& LogOf(platform::engine::Engine& engine) { return *engine.Services().Get<CallLog>(); }

    // Declared first: the engine's last destruction steps may still write to it.
    CallLog log;
    platform::engine::Engine engine;
    MenuController* controller { nullptr };
    platform::ui::UiInspector inspector { engine };
};

}
