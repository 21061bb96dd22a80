#pragma once

#include "shell/UsersData.h"

// The energy model's formulas. Inside the model energy is in kcal, weights in kg, heights
// in cm; body fat is a percentage where exactly -1 means unknown.

// Whole years between a birth date and a day (day numbers, time of day included): the
// time between them in milliseconds divided by years of 365.25 days.
int AgeAtDay(double birthDate, double day);

// Resting metabolic rate, kcal/day: Mifflin's equation, averaged with Cunningham's
// (from lean mass) when the body fat is known.
double ComputeRMR(int age, TSex sex, double weight, double height, float bodyFat);

// The factor by which daily physical activity raises the RMR, by activity level 0..2.
float BaseActivityFactor(TSex sex, int activityLevel);

// Energy per kilogram of bodyweight change, kcal/kg, from the fat share of the body.
int EstimateEnergyPerKg(int age, TSex sex, double weight, double height, float bodyFat);
