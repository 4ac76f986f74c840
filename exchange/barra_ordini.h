#pragma once
// What the two order-import forms (agents' packages and web orders) share:
// the tool bar (exit, clear, check, the two prints and the import, in one
// row), the orders' grid columns, the order causal and its lookup, the
// order date on leaving.

#include "platform/ui/widgets_fwd.h"

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace vorn {

class Tabella;

// The bar's buttons, the settings both forms ask for (order date, causal,
// sigla, price list), the orders' grid and the status bar, as the forms
// name them.
struct Comandi_ordini
{
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr, *TB_STAORD = nullptr,
                   *TB_STATOT = nullptr, *TB_CONFAUT = nullptr;
    ui::DateEdit *ME_DATAORD = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    QComboBox *CB_LISTINO = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
};
// What the buttons do: exit, clear, check, print one order or all, import.
struct Azioni_ordini
{
    std::function<void()> esci, pulizia, conferma;
    std::function<void(bool tutti)> stampa;
    std::function<void()> importa;
};
// The bar made, its buttons into comandi, each wired to its action.
QWidget *Barra_comandi_ordini(QWidget *form, const QString &suggerimento_importa, Comandi_ordini &comandi,
                              const Azioni_ordini &azioni);

// The same for a form with the commands of its own: exit (close), clear
// (Azzera_variabili), check (TB_ELABORAClick), the prints (TB_STAORDClick)
// and the import (TB_CONFAUTClick).
template <class Form> QWidget *Barra_comandi_ordini(Form *form, const QString &suggerimento_importa)
{
    return Barra_comandi_ordini(form, suggerimento_importa, *form,
                                {.esci = [form] { form->close(); },
                                 .pulizia = [form] { form->Azzera_variabili(); },
                                 .conferma = [form] { form->TB_ELABORAClick(); },
                                 .stampa = [form](bool tutti) { form->TB_STAORDClick(tutti); },
                                 .importa = [form] { form->TB_CONFAUTClick(); }});
}

// A column of the orders' grid DBG_LIS (numbers to the right, L a tick).
ui::GridColumn Colonna_import_ordini(const char *campo, const char *titolo, int larghezza, char tipo, int banda = 0);

// The order causal of a record number of causali into causale (0 when the
// record is no order causal, out of range or deleted), its number into
// campo and its description into etichetta (both empty for none).
void Prendi_causale_ordine(Tabella &causali, int codice, int &causale, QLineEdit *campo, QLabel *etichetta);
// The lookup list of the order causals (filtro_seek: the list's filter):
// the record chosen, 0 for none.
uint32_t Scegli_causale_ordine(Tabella &causali, const QString &filtro_seek);

// Leaving the order date: completed; a wrong one emptied, the focus kept.
void Uscita_data_ordini(ui::DateEdit *data);

} // namespace vorn
