/*
 * Names the storage classes for headers that need only pointers or references to them.
 */
#pragma once

namespace platform::storage {
class Files;
class PreferenceStore;
}
