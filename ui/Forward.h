/*
 * Lets headers refer to screens, dialogs and the stack without including one another, which avoids
 * include cycles.
 */
#pragma once

// The screen framework's types, for headers that only name them.
namespace Brenmar::Menu {

class DialogBg;
class DialogCanvas;
class DialogCore;
class DialogDataBase;
class DialogTemplate;
class IDialogBgButtonTapped;
class IDialogForceClose;
class InfoButtonController;
class MenuAudio;
class MenuBackController;
class MenuBase;
class MenuCanvas;
class MenuController;
class MenuControllerLayout;
class MenuHeaderFooter;
class MenuTemplate;
class MessageDialog;
class MessageDialogData;
class RecyclePointSource;
class ScreenTouch;
class SelectableScrollRect;
class TutorialDialog;
class UICanvasBase;
class UserRankUpDialog;
class UserRankSource;
class WebViewDialog;
// A scoped enum with no stated base uses int, so its size is known here and it can already be
// passed by value.
enum class DialogTransition;
enum class MenuTransition;
template<typename T>
class MenuInfo;
template<typename TDialog, typename TDialogData>
class DialogBase;

}
