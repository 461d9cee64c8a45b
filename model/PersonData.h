#pragma once
// The title page of a declaration: whom it is about, the relative it may be made for, the
// post and the fill date. Every value is a code page 1251 text, as the entry controls hold it.

#include "model/PostType.h"

#include <string>

// An empty masked date field reads this way: two blanks, point, two blanks, point, four blanks.
extern const char* const kEmptyDate;

struct PersonData {
    std::string surname;        // _f
    std::string firstName;      // _i
    std::string patronymic;     // _o
    std::string birthDate;      // dr
    std::string workPlace;      // WorkPlace
    std::string region;         // ComboBox3
    std::string address;        // Address
    std::string addressee;      // LabeledEdit1, the receiving personnel office
    bool aboutRelative = false; // RadioButton2 (else RadioButton1)
    std::string relation;       // ComboBox2
    std::string relSurname;     // _f2
    std::string relFirstName;   // _i2
    std::string relPatronymic;  // _o2
    std::string relBirthDate;   // dr2
    std::string relWorkPlace;   // WorkPlace2
    bool holder = false;        // RadioButton4 (else RadioButton3, candidate)
    PostType postType = PostType::FederalCivilServant;
    std::string fillDate; // DateEdit1, "dd.mm.yyyy"

    PersonData(); // the defaults of a new declaration; fill date today
};
