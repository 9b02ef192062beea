/*
 * Carries a dialog from its first show to its destruction. The buttons and Close meet in
 * BeginClose, which shuts off touches and lets the dialog do its closing work; FinishClose then
 * plays the way out, informs the opener and destroys the object. isClosing guards the entry and
 * m_outStarted the way out, and nothing here clears either, so a dialog closes once. OnForceClose
 * skips these steps and destroys the object directly.
 */
#include "ui/DialogCore.h"

#include "foundation/SceneObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/DialogCanvas.h"
#include "ui/MenuAudio.h"

namespace Brenmar::Menu {

using platform::engine::Ref;
using platform::engine::Routine;

namespace {

Routine EndsAtOnce()
{
    co_return;
}

}

void DialogCore::OnCreate()
{
    if (!dialogCanvas)
        dialogCanvas = GetComponentInChildren<DialogCanvas>(platform::engine::IncludeInactive::Yes);
    // A group of its own on the dialog's object covers the background and
    // the panel alike, whatever groups the dialog's contents carry.
    m_touchGroup = GetComponent<platform::ui::CanvasGroup>();
    if (!m_touchGroup)
        m_touchGroup = &Object().AddComponent<platform::ui::CanvasGroup>();
    // Nothing is open yet, so this switches touches off from the start.
    UpdateTouch();
}

void DialogCore::MarkOpened()
{
    m_isOpened = true;
    UpdateTouch();
}

void DialogCore::UpdateTouch()
{
    if (auto* group = m_touchGroup.Get())
        group->SetInteractable(m_isOpened && !isClosing);
}

void DialogCore::OnSetup()
{
    SceneObjectExtensions::ResetRectTransform(&Object());
}

Routine DialogCore::OnPrepare()
{
    return EndsAtOnce();
}

void DialogCore::OnCloseWaitCompleted(Action onCompleted)
{
    if (onCompleted)
        onCompleted();
}

void DialogCore::Close()
{
    Close(m_isCanceled);
}

void DialogCore::Close(bool isCanceled)
{
    // Unlike the button handlers, this does not ask for m_isOpened, so code can close a dialog
    // that is still opening.
    if (isClosing)
        return;
    if (!m_isEnableClose) {
        OnCloseCancel();
        return;
    }
    m_isCanceled = isCanceled;
    BeginClose();
}

void DialogCore::OnOKButtonTapped()
{
    if (isClosing || !m_isOpened)
        return;
    if (!m_isEnableClose) {
        OnCloseCancel();
        return;
    }
    MenuAudio::Tap();
    m_isCanceled = false;
    BeginClose();
}

void DialogCore::OnCancelButtonTapped()
{
    if (isClosing || !m_isOpened)
        return;
    if (!m_isEnableClose) {
        OnCloseCancel();
        return;
    }
    MenuAudio::Cancel();
    m_isCanceled = true;
    BeginClose();
}

void DialogCore::OnBgButtonTapped()
{
    // Checked before the cancel path, which could call OnCloseCancel: with background closing off,
    // the tap has no effect at all.
    if (!m_isEnableBgClose || isClosing)
        return;
    OnCancelButtonTapped();
}

void DialogCore::OnForceClose()
{
    if (isClosing)
        return;
    isClosing = true;
    UpdateTouch();
    GetEngine().Destroy(Object());
}

void DialogCore::BeginClose()
{
    isClosing = true;
    UpdateTouch();
    // Cleared before the dialog's closing work, so a mark set during that work counts and an older
    // one does not.
    m_isClosingFatalError = false;
    if (waitOnCloseCompleted) {
        // The dialog may call back many frames later, so the callback holds a Ref and does nothing
        // if the object has gone.
        Ref<DialogCore> self(this);
        OnCloseWaitCompleted([self] {
            if (auto* dialog = self.Get())
                dialog->FinishClose();
        });
        return;
    }
    OnClose();
    FinishClose();
}

void DialogCore::FinishClose()
{
    // The dialog's own work may call back more than once; the way out runs once.
    if (m_outStarted)
        return;
    m_outStarted = true;
    Ref<DialogCore> self(this);
    auto done = [self] {
        auto* dialog = self.Get();
        if (!dialog)
            return;
        dialog->OnClosed();
        // Read after OnClosed, so that step can still keep the opener from being called.
        if (!dialog->m_isClosingFatalError)
            dialog->NotifyClosed();
        // Looked up again because the opener's callback may have destroyed the dialog.
        if (auto* still = self.Get())
            still->GetEngine().Destroy(still->Object());
    };
    if (auto* canvas = dialogCanvas.Get())
        canvas->DialogOut(Transition(), IsUnscaledTime(), std::move(done));
    else
        done();
}

void DialogCore::Show(Action onFinished)
{
    Show(Transition(), std::move(onFinished));
}

void DialogCore::Show(DialogTransition transition, Action onFinished)
{
    Object().SetActive(true);
    if (auto* canvas = GetComponent<platform::ui::Canvas>())
        canvas->SetEnabled(true);
    OnShow();
    auto* canvas = dialogCanvas.Get();
    if (!canvas) {
        if (onFinished)
            onFinished();
        return;
    }
    // Gives the transition a hidden canvas to start from.
    canvas->Hide();
    canvas->DialogIn(transition, IsUnscaledTime(), std::move(onFinished));
}

void DialogCore::Hide()
{
    Object().SetActive(false);
}

void DialogCore::ApplyLayout()
{
    for (auto const& layout : layouts) {
        if (auto* component = layout.Get())
            component->ApplyLayout();
    }
}

void DialogCore::DisableOwnCanvas()
{
    if (auto* canvas = GetComponent<platform::ui::Canvas>())
        canvas->SetEnabled(false);
}

}
