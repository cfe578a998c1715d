// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

// The tests' and benchmarks' one way into what the program keeps private: each class here is the
// friend of one class of the program and hands on the handlers, fields and instances that a test
// drives or reads. The program's own code never includes this file.

#include "help/form2.h"
#include "platform/fonts.h"
#include "platform/recordfile.h"
#include "question/form1.h"
#include "ranking/form3.h"

#include <QTimer>

// The question window's handlers, run as the toolkit would run them, and its state fields.
class Form1Testing
{
public:
    explicit Form1Testing(Form1& form) : m_form(form) {}

    const auto& fields() const { return m_form.m_fields; }
    QTimer* Timer1() const { return m_form.Timer1; }

    void Form_Activate() { m_form.Form_Activate(); }
    void sikikesi() { m_form.sikikesi(); }
    void mondaisaku() { m_form.mondaisaku(); }
    void Timer1_Timer() { m_form.Timer1_Timer(); }
    void kotae_Click(int index) { m_form.kotae_Click(index); }
    void TextA1_KeyPress(int keyAscii) { m_form.TextA1_KeyPress(keyAscii); }
    void TextA2_KeyPress(int keyAscii) { m_form.TextA2_KeyPress(keyAscii); }
    void Command1_Click() { m_form.Command1_Click(); }
    void m1a_Click() { m_form.m1a_Click(); }
    void Command3_Click() { m_form.Command3_Click(); }
    void en_Click(int index) { m_form.en_Click(index); }
    void Command5_Click() { m_form.Command5_Click(); }
    void m1d_Click() { m_form.m1d_Click(); }
    void m1c_Click() { m_form.m1c_Click(); }
    void tokutenyo_Click() { m_form.tokutenyo_Click(); }
    void helpyo_Click() { m_form.helpyo_Click(); }
    void m5c_Click() { m_form.m5c_Click(); }

private:
    Form1& m_form;
};

// The help window of the run, if one exists.
class Form2Testing
{
public:
    static Form2* instance() { return Form2::instance(); }
};

// The ranking window open for viewing, if there is one.
class Form3Testing
{
public:
    static Form3* openViewingWindow() { return Form3::openViewingWindow(); }
};

// Whether a lock on the ranking file was taken or went without.
class RecordLockTesting
{
public:
    static bool held(const RecordLock& lock) { return lock.held(); }
};

// The font fits behind uiFont.
class FontsTesting
{
public:
    static FontFit measuredFit(double pointSize, bool bold)
    {
        return FontFits::measured(pointSize, bold);
    }
    static std::span<const KnownFit> knownFits() { return FontFits::known(); }
    static bool knownFitsHold() { return FontFits::knownHold(); }
};
