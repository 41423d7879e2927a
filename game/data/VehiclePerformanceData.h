#pragma once

namespace vel
{

// A car's measured performance; every figure 0 until a performance run fills it.
class VehiclePerformanceData
{
public:
    float AccTime = 0.0f;
    float AccTimeMil = 0.0f;
    float BrakingTime = 0.0f;
    float BrakingTimeMil = 0.0f;
    float TopSpeed = 0.0f;
    int PerformanceRating = 0;

    float _800MeterSeconds = 0.0f, _1600MeterSeconds = 0.0f, _2400MeterSeconds = 0.0f, _3200MeterSeconds = 0.0f,
          _4000MeterSeconds = 0.0f, _4800MeterSeconds = 0.0f, _5600MeterSeconds = 0.0f, _6400MeterSeconds = 0.0f,
          _7200MeterSeconds = 0.0f, _8000MeterSeconds = 0.0f, _8800MeterSeconds = 0.0f, _9600MeterSeconds = 0.0f,
          _10400MeterSeconds = 0.0f, _11200MeterSeconds = 0.0f, _12000MeterSeconds = 0.0f, _12800MeterSeconds = 0.0f,
          _13600MeterSeconds = 0.0f, _14400MeterSeconds = 0.0f, _15200MeterSeconds = 0.0f, _16000MeterSeconds = 0.0f,
          _16800MeterSeconds = 0.0f, _17600MeterSeconds = 0.0f, _18400MeterSeconds = 0.0f, _19200MeterSeconds = 0.0f,
          _20000MeterSeconds = 0.0f;
    float _1000MeterSeconds = 0.0f, _2000MeterSeconds = 0.0f, _3000MeterSeconds = 0.0f, _5000MeterSeconds = 0.0f,
          _6000MeterSeconds = 0.0f, _7000MeterSeconds = 0.0f, _9000MeterSeconds = 0.0f, _10000MeterSeconds = 0.0f,
          _11000MeterSeconds = 0.0f, _13000MeterSeconds = 0.0f, _14000MeterSeconds = 0.0f, _15000MeterSeconds = 0.0f,
          _17000MeterSeconds = 0.0f, _18000MeterSeconds = 0.0f, _19000MeterSeconds = 0.0f;
};

} // namespace vel
