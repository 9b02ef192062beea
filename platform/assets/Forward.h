#pragma once

#include <memory>

// The asset stand-in's types, for headers that only name them.
namespace platform::assets {

class Asset;
class AssetDecoder;
class AssetKey;
class AsyncOperation;
class AsyncOperationHandle;
class ComponentReaders;
class LocalStore;
class ObjectTemplate;
class RemoteCatalogue;
class TemplateContext;
struct DataAsset;

using AssetPtr = std::shared_ptr<Asset const>;

}
