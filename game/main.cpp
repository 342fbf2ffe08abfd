#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    engine::Log::Info("Castra starting");
    return 0;
}
