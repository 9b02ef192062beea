#pragma once

namespace app {

class DBDataStoreLink;
class Driver;
class FirstScene;
class MenuErrorDialogHost;
class MenuStartUp;
class PlayerView;
class RoadLinks;
class TreePrinter;
class Session;
class TerminalText;
class TransportGate;
struct DriverHooks;
struct SessionOptions;

}
