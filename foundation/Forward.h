#pragma once

// The foundation's types, for headers that only name them.
namespace Brenmar {

class App;
class BattleDebugLog;
class BattleManagerState;
class ConnectingPanel;
class DataLoadCheck;
class DebugLogWrapper;
class ImageExtensions;
class SceneManagerUtil;
class SetImageScaler;
class SetViewBounds;
class SetViewScaler;
class StartUpMenus;

}
