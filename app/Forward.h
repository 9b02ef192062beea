#pragma once

namespace app {

class DBDataStoreLink;
class Driver;
class FirstScene;
class MenuErrorDialogHost;
class MenuStartUp;
class RoadLinks;
class ScreenPrinter;
class Session;
struct DriverHooks;
struct SessionOptions;

}
