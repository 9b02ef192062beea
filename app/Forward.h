#pragma once

namespace app {

class Driver;
class FirstScene;
class MenuStartUp;
class ScreenPrinter;
class Session;
struct DriverHooks;
struct SessionOptions;

}
