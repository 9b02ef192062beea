/*
 * Declares app types by name alone, enough for headers that use only pointers or references.
 */
#pragma once

namespace app {

class DBDataStoreLink;
class Driver;
class FirstScene;
class LoaderMasterSprites;
class MenuErrorDialogHost;
class MenuStartUp;
class PlayerView;
class TreePrinter;
class Session;
class TerminalText;
class TransportGate;
struct DriverHooks;
struct SessionOptions;

}
