#pragma once

#include "TrainFixture.h"

#include "energy/EnergyStatKinds.h"
#include "training/WorkoutTemplates.h"

// The ground of the workout documents: the energy records a stored workout adds to, and an open
// template file.
class WorkoutDocumentsFixture : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        FreeTemplates();
        OpenTemplateFile(folder.path());
    }

    void TearDown() override
    {
        CloseTemplateFile();
        FreeTemplates();
        TrainFixture::TearDown();
    }
};
