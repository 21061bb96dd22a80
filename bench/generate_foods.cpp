// Writes a made-up food database of packaged products (bench/GeneratedFoods.h) through the
// program's own writer, in a process of its own so that the benchmarks' memory counters show
// only what they measure.
//   build/bench/generate_foods COUNT FILE
#include "GeneratedFoods.h"

#include "nutrition/FoodDatabase.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: generate_foods COUNT FILE\n");
        return 2;
    }
    WriteFoodDatabaseFile(GeneratedFoods(std::atoi(argv[1])), QString::fromLocal8Bit(argv[2]));
    return 0;
}
