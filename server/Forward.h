#pragma once

// The server room's types, for headers that only name them.
namespace Brenmar::Server {

class AnswerStamp;
class ApiCatalogue;
class ApiEndpoint;
class ApiHandlers;
class DelayGate;
class FaultPlan;
class FixtureStore;
class GameServer;
class PlayerState;
class RequestLog;
class ServerLog;
class ServerTime;
class Signature;
class SignedBody;
struct Account;
struct ApiCall;
struct ApiEntry;
struct Fault;
struct RequestRecord;
struct ServerOptions;

}
