#pragma once

#include "foundation/BrenmarLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/DialogTransition.h"
#include "ui/Forward.h"
#include "ui/IDialogBgButtonTapped.h"
#include "ui/IDialogForceClose.h"

#include <functional>
#include <vector>

namespace Brenmar::Menu {

// What every dialog shares whatever its class and data: the canvas, the
// close state machine and the virtual steps. DialogBase<TDialog,TDialogData>
// adds the typed data, the typed closing callback and Open.
//
// States: loading (scene loading, object moved, OnSetup), preparing
// (OnPrepare), opening (OnOpen, in transition), open (after OnOpened),
// closing (out transition), destroyed. Close requests after the first are
// ignored. Only an open dialog takes touches: until it is open and from the
// moment it starts closing, the canvas group on its own object is not
// interactable, so none of its controls acts on a tap (the touch still stops
// there) and no handler needs a check of its own.
//
// Closing: when closing is disabled, OnCloseCancel and nothing else.
// Otherwise: isClosing set, IsClosingFatalError reset; OnClose (or, with
// waitOnCloseCompleted, OnCloseWaitCompleted whose callback goes on); the
// out transition; OnClosed; the opener's onClosed unless IsClosingFatalError;
// the object is destroyed.
class DialogCore : public platform::engine::Component
    , public IDialogBgButtonTapped
    , public IDialogForceClose {
public:
    using Action = std::function<void()>;

    std::vector<platform::engine::Ref<BrenmarLayout>> layouts;
    platform::engine::Ref<DialogCanvas> dialogCanvas;
    bool isClosing { false };
    bool waitOnCloseCompleted { false };

    bool IsCanceled() const { return m_isCanceled; }
    void SetIsCanceled(bool canceled) { m_isCanceled = canceled; }
    bool IsEnableClose() const { return m_isEnableClose; }
    void SetIsEnableClose(bool enabled) { m_isEnableClose = enabled; }
    bool IsEnableBgClose() const { return m_isEnableBgClose; }
    void SetIsEnableBgClose(bool enabled) { m_isEnableBgClose = enabled; }
    bool IsClosingFatalError() const { return m_isClosingFatalError; }
    void SetIsClosingFatalError(bool fatal) { m_isClosingFatalError = fatal; }
    bool IsClosing() const { return isClosing; }
    // The opening road has finished (after OnOpened).
    bool IsOpened() const { return m_isOpened; }

    // The virtual steps, in slot order.
    void OnBgButtonTapped() override;
    void OnForceClose() override;
    virtual DialogTransition Transition() const { return DialogTransition::Pop; }
    virtual bool IsUnscaledTime() const { return false; }
    virtual void OnSetup();
    // Every dialog fills itself from its data here.
    virtual void OnOpen() = 0;
    virtual void OnOpened() { }
    virtual platform::engine::Routine OnPrepare();
    virtual void OnClose() { }
    virtual void OnCloseWaitCompleted(Action onCompleted);
    virtual void OnClosed() { }
    virtual void OnCloseCancel() { }
    virtual void OnShow() { }

    void Close();
    void Close(bool isCanceled);
    // Bound to the OK button: the tap sound, not canceled.
    void OnOKButtonTapped();
    // Bound to the cancel button: the cancel sound, canceled.
    void OnCancelButtonTapped();
    void Show(Action onFinished);
    void Show(DialogTransition transition, Action onFinished);
    void Hide();
    void ApplyLayout();

    // The road's: the dialog is open, and the canvas on its own object is
    // switched off until it shows.
    void MarkOpened();
    void DisableOwnCanvas();

protected:
    void OnCreate() override;
    // Calls the opener's typed closing callback.
    virtual void NotifyClosed() = 0;

private:
    void BeginClose();
    void FinishClose();
    // The dialog's controls take touches only while it is open.
    void UpdateTouch();

    bool m_isCanceled { false };
    bool m_isEnableClose { true };
    bool m_isEnableBgClose { true };
    bool m_isClosingFatalError { false };
    bool m_isOpened { false };
    bool m_outStarted { false };
    platform::engine::Ref<platform::ui::CanvasGroup> m_touchGroup;
};

}
