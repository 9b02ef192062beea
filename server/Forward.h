#pragma once

// The server room's types, for headers that only name them.
namespace Brenmar::Server {

class ApiCatalogue;
class ApiHandlers;
class FaultPlan;
class FixtureStore;
class GameServer;
class PlayerState;
class RequestLog;
class ServerLog;
class ServerTime;
class Signature;
class SignedBody;
struct ApiCall;
struct ApiEntry;
struct Answer;
struct Fault;
struct RequestRecord;
struct ServerOptions;

}
