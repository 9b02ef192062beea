/*
 * Steps the kept HP bar and HP number tweens by hand, on one scheme for both classes. A request
 * only records its target and the current frame and wakes the tween; Apply starts it in a later
 * frame, advances it by the frame's delta and pauses once nothing is left to do. The bar tween can
 * have a waiting hit, a move and a flash fade-out open at once, each with its own flags. Duration
 * is infinite, so Apply takes a non-finite position as completion and jumps to the end values.
 */
#include "battle/PlayerHpGaugeTween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Text.h"
#include "foundation/TextFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

namespace Brenmar::Battle {

namespace {

// PlayDamageAnimation passes the same 0.5 for hits with a callback; change both together, or the
// two kinds of hit flash differently.
constexpr float FlashAlpha = 0.5f;


// The hero's bars and count move on the value tweens' plain curve.
template<typename T>
T Eased(T from, T to, float elapsed, float seconds)
{
    return platform::tween::EasedValue(from, to, platform::tween::Ease::Unset, elapsed, seconds);
}

void SetAlpha(platform::ui::Image& image, float alpha)
{
    auto color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

}

std::shared_ptr<PlayerHpGaugeTween> PlayerHpGaugeTween::Make(platform::ui::Slider& serial, platform::ui::Slider& diff, platform::ui::Image& flash,
    float durationSeconds)
{
    auto tween = std::make_shared<PlayerHpGaugeTween>(serial, diff, flash, durationSeconds);
    tween->SetUpdate(platform::engine::TimeKind::Unscaled);
    tween->SetLink(serial.Object());
    tween->SetLink(serial);
    tween->SetLink(diff);
    tween->SetLink(flash);
    tween->Pause();
    platform::tween::Tweens::Start(tween);
    return tween;
}

PlayerHpGaugeTween::PlayerHpGaugeTween(platform::ui::Slider& serial, platform::ui::Slider& diff, platform::ui::Image& flash, float durationSeconds)
    : Tween(0.0f)
    , m_serial(&serial)
    , m_diff(&diff)
    , m_flash(&flash)
    , m_engine(&serial.GetEngine())
    , m_seconds(durationSeconds)
{
}

bool PlayerHpGaugeTween::Moves(platform::ui::Slider const& serial, platform::ui::Slider const& diff, platform::ui::Image const& flash) const
{
    return IsActive() && m_serial.Get() == &serial && m_diff.Get() == &diff && m_flash.Get() == &flash;
}

float PlayerHpGaugeTween::Duration() const { return std::numeric_limits<float>::infinity(); }

void PlayerHpGaugeTween::MoveTo(float value)
{
    if (!IsActive())
        return;
    // A running move is not ended here, which is why PlayDamageAnimation calls CompleteMove first.
    // A second call before the start just replaces the target.
    m_pending = true;
    m_pendingFrame = m_engine->GetTime().FrameCount();
    m_pendingTo = value;
    Play();
}

void PlayerHpGaugeTween::CompleteMove(bool held)
{
    // A move not stepped yet reads its start values now, as a sequence
    // completed before its first step did.
    if (m_pending)
        StartMove();
    if (!m_moving)
        return;
    // m_flashUp is raised before WriteMove so that WriteMove does not schedule the fade-out
    // itself; that is decided below, where `held` is known. A flash that had already peaked got
    // its fade-out then and must not get a second one.
    bool const flashWasUp = m_flashUp;
    m_flashUp = true;
    WriteMove(m_seconds * 2.0f);
    m_moving = false;
    if (!flashWasUp && !held && m_flash) {
        m_fadeComing = true;
        m_fadeFrame = m_engine->GetTime().FrameCount();
        Play();
    }
}

void PlayerHpGaugeTween::StopFadeOut()
{
    m_fadeComing = false;
    m_fading = false;
}

void PlayerHpGaugeTween::Apply(float position)
{
    // Completed by a kill: straight to where the bars are going.
    if (!std::isfinite(position)) {
        CompleteMove(true);
        StopFadeOut();
        return;
    }
    auto const& time = m_engine->GetTime();
    std::int64_t const frame = time.FrameCount();
    // In the order the separate tweens stepped: the move, its flash's
    // fade-out (made after it), then a hit's new move (made last).
    if (m_moving)
        WriteMove(m_elapsed + platform::tween::Tween::UsableDelta(time.UnscaledDeltaTime()));
    // In its second half the move still writes the flash at FlashAlpha each frame, so the fade-out
    // has to write after it to be seen. It steps on DeltaTime: at half time scale the fade takes
    // twice as long while the bars keep their pace.
    if (m_fading) {
        WriteFadeOut(m_fadeElapsed + platform::tween::Tween::UsableDelta(time.DeltaTime()));
    } else if (m_fadeComing && m_fadeFrame < frame) {
        StartFadeOut();
        WriteFadeOut(platform::tween::Tween::UsableDelta(time.DeltaTime()));
    }
    // A hit made in frame 10 first moves in frame 11, even if Apply still runs in frame 10 after
    // it. That first step already covers frame 11's delta.
    if (m_pending && m_pendingFrame < frame) {
        StartMove();
        WriteMove(platform::tween::Tween::UsableDelta(time.UnscaledDeltaTime()));
    }
    if (!m_moving && !m_pending && !m_fadeComing && !m_fading)
        Pause();
}

void PlayerHpGaugeTween::StartMove()
{
    m_pending = false;
    m_moving = true;
    m_to = m_pendingTo;
    m_flashUp = false;
    m_elapsed = 0.0f;
    auto const* serial = m_serial.Get();
    auto const* diff = m_diff.Get();
    auto const* flash = m_flash.Get();
    m_serialFrom = serial ? serial->Value() : 0.0f;
    m_diffFrom = diff ? diff->Value() : 0.0f;
    m_flashFrom = flash ? flash->GetColor().a : 0.0f;
    bool const toFinite = std::isfinite(m_to);
    // A part with a NaN or infinite start, or a bar with such a target, is left out for the whole
    // move. Its time still advances, so the move ends as usual.
    m_serialWrites = serial && toFinite && std::isfinite(m_serialFrom);
    m_diffWrites = diff && toFinite && std::isfinite(m_diffFrom);
    m_flashWrites = flash && std::isfinite(m_flashFrom);
}

void PlayerHpGaugeTween::WriteMove(float elapsed)
{
    // Each part stands at its end once there, and is written there again
    // every frame until the whole move is over, as a sequence's parts were.
    float const length = m_seconds * 2.0f;
    if (elapsed >= length)
        elapsed = length;
    m_elapsed = elapsed;
    // With m_seconds 0.5 and elapsed 0.6, shortPart is 0.5: the main bar and the flash stand at
    // their ends while the trailing bar is 0.6 into its 1.0 seconds.
    float const shortPart = elapsed < m_seconds ? elapsed : m_seconds;
    if (m_serialWrites) {
        float const value = Eased(m_serialFrom, m_to, shortPart, m_seconds);
        if (auto* serial = m_serial.Get(); serial && std::isfinite(value))
            serial->SetValue(value);
    }
    if (m_diffWrites) {
        float const value = Eased(m_diffFrom, m_to, elapsed, length);
        if (auto* diff = m_diff.Get(); diff && std::isfinite(value))
            diff->SetValue(value);
    }
    if (m_flashWrites) {
        float const value = Eased(m_flashFrom, FlashAlpha, shortPart, m_seconds);
        if (auto* flash = m_flash.Get(); flash && std::isfinite(value))
            SetAlpha(*flash, value);
    }
    // m_flashUp lets this happen once per move, although the time test holds in each frame of the
    // second half.
    if (!m_flashUp && elapsed >= m_seconds) {
        m_flashUp = true;
        if (m_flash) {
            m_fadeComing = true;
            m_fadeFrame = m_engine->GetTime().FrameCount();
        }
    }
    if (elapsed >= length)
        m_moving = false;
}

void PlayerHpGaugeTween::StartFadeOut()
{
    m_fadeComing = false;
    m_fading = true;
    auto const* flash = m_flash.Get();
    m_fadeFrom = flash ? flash->GetColor().a : 0.0f;
    m_fadeWrites = std::isfinite(m_fadeFrom);
    m_fadeElapsed = 0.0f;
}

void PlayerHpGaugeTween::WriteFadeOut(float elapsed)
{
    if (elapsed >= m_seconds) {
        elapsed = m_seconds;
        m_fading = false;
    }
    // Time is kept even when nothing is written, so m_fading still clears and the tween can go to
    // sleep.
    m_fadeElapsed = elapsed;
    if (!m_fadeWrites)
        return;
    float const value = Eased(m_fadeFrom, 0.0f, elapsed, m_seconds);
    if (auto* flash = m_flash.Get(); flash && std::isfinite(value))
        SetAlpha(*flash, value);
}

std::shared_ptr<PlayerHpCountTween> PlayerHpCountTween::Make(platform::ui::Text& text, float durationSeconds)
{
    auto tween = std::make_shared<PlayerHpCountTween>(text, durationSeconds);
    tween->SetUpdate(platform::engine::TimeKind::Unscaled);
    tween->SetLink(text.Object());
    tween->Pause();
    platform::tween::Tweens::Start(tween);
    return tween;
}

PlayerHpCountTween::PlayerHpCountTween(platform::ui::Text& text, float durationSeconds)
    : Tween(0.0f)
    , m_text(&text)
    , m_engine(&text.GetEngine())
    , m_seconds(durationSeconds)
{
}

bool PlayerHpCountTween::Counts(platform::ui::Text const& text) const { return IsActive() && m_text.Get() == &text; }

float PlayerHpCountTween::Duration() const { return std::numeric_limits<float>::infinity(); }

void PlayerHpCountTween::CountTo(std::int32_t startValue, std::int32_t endValue, std::int32_t maxValue)
{
    if (!IsActive())
        return;
    // The old count is dropped without showing its end. The new start is the caller's number, not
    // read from the text, which stays unchanged until the first step.
    m_counting = false;
    m_pending = true;
    m_pendingFrame = m_engine->GetTime().FrameCount();
    m_from = startValue;
    m_to = endValue;
    m_max = maxValue;
    Play();
}

void PlayerHpCountTween::Stop()
{
    m_pending = false;
    m_counting = false;
}

void PlayerHpCountTween::Apply(float position)
{
    // Completed by a kill: the count shows its end.
    if (!std::isfinite(position)) {
        // A waiting count already has its end and maximum set, so Write can go straight to m_to
        // though no step ever ran.
        if (m_pending || m_counting)
            Write(m_seconds);
        Stop();
        return;
    }
    auto const& time = m_engine->GetTime();
    float const delta = platform::tween::Tween::UsableDelta(time.UnscaledDeltaTime());
    if (m_counting) {
        Write(m_elapsed + delta);
    } else if (m_pending && m_pendingFrame < time.FrameCount()) {
        m_pending = false;
        m_counting = true;
        m_shown = m_from;
        // Without this, a leftover text for the same number could make the first Write return
        // early, and a changed maximum would not show.
        m_written.clear();
        Write(delta);
    }
    if (!m_counting && !m_pending)
        Pause();
}

void PlayerHpCountTween::Write(float elapsed)
{
    if (elapsed >= m_seconds) {
        elapsed = m_seconds;
        m_counting = false;
    }
    m_elapsed = elapsed;
    std::int32_t const now = Eased(m_from, m_to, elapsed, m_seconds);
    auto* text = m_text.Get();
    // Most frames bring the number of the frame before: the text is
    // formatted again only when it would change.
    if (text && now == m_shown && !m_written.empty() && text->GetText() == m_written)
        return;
    m_shown = now;
    Show(text, now, m_max);
    // Read back from the text instead of kept from the format, so the comparison above is with
    // what the text really holds.
    m_written = text ? text->GetText() : std::string();
}

void PlayerHpCountTween::Show(platform::ui::Text* text, std::int32_t hp, std::int32_t maxHp)
{
    // 75 of 100 shows as "75/100". A null text is allowed, since UpdateHpText passes one on.
    if (text)
        text->SetText(Format("{0}/{1}", hp, maxHp));
}

}
