#pragma once

namespace app {

class DBDataStoreLink;
class Driver;
class FirstScene;
class LoaderMasterSprites;
class MenuErrorDialogHost;
class MenuStartUp;
class ScreenPrinter;
class Session;
struct DriverHooks;
struct SessionOptions;

}
