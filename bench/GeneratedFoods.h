#pragma once

// A food database of packaged products made up for the scale benchmarks: names of 3 to 8 words
// ("<qualifiers> <flavour> <product> - <brand>") drawn from vocabularies whose common words
// (chocolate, chicken, milk) recur as often as they do on shop shelves, some with accented
// letters; nutrient values that fit the category; one or two serving measures. The same count
// and seed give the same foods.

#include "nutrition/FoodData.h"

#include <cstdint>

TFoodCategories GeneratedFoods(int count, std::uint32_t seed = 37);
