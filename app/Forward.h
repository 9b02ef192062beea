#pragma once

namespace app {

class Driver;
class FirstScene;
class MenuStartUp;
class ScreenPrinter;
class Session;
class UiDriverWiring;
struct DriverHooks;
struct SessionOptions;

}
