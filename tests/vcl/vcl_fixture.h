// SPDX-License-Identifier: MIT
// A form on the headless driver, with input helpers that inject and then run the loop.
#pragma once

#include "platform/drivers/headless/headless_driver.h"
#include "platform/gfx/image.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class VclTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        auto D = std::make_unique<drv::HeadlessDriver>();
        Driver = D.get();
        Application->SetDriver(std::move(D));
        RegisterVclClasses();
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 308, 234);  // client 300 x 200
    }

    void TearDown() override { DoneApplication(); }

    void Show()
    {
        Form->Show();
        Pump();
    }
    void Pump() { Application->ProcessMessages(); }
    drv::WindowId Window() const { return Form->WindowId(); }
    TPoint At(TControl* C, int X, int Y) const { return C->ClientToForm({X, Y}); }
    void Click(TControl* C, int X, int Y)
    {
        TPoint P = At(C, X, Y);
        Driver->Click(Window(), P.X, P.Y);
        Pump();
    }
    void Move(TControl* C, int X, int Y)
    {
        TPoint P = At(C, X, Y);
        Driver->MoveMouse(Window(), P.X, P.Y);
        Pump();
    }
    void Type(const std::string& Utf8)
    {
        Driver->TypeText(Utf8);
        Pump();
    }
    void Key(uint32_t Vk, uint32_t Mods = 0)
    {
        Driver->PressKey(Vk, Mods);
        Pump();
    }
    // The presented pixel at client (X, Y) of the form.
    gfx::Pixel PixelAt(int X, int Y) const { return Driver->WindowPixels(Window()).At(X, Y); }
    // Writes the form's pixels to test-output/Name (for looking at, not for asserting).
    void SavePng(const std::string& Name) const
    {
        std::filesystem::create_directories("test-output");
        gfx::SavePng(Driver->WindowPixels(Window()), "test-output/" + Name);
    }

    drv::HeadlessDriver* Driver = nullptr;
    TForm* Form = nullptr;
};
