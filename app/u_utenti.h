#pragma once
// Users' rights: which menu items each user does not see.

#include "platform/ui/form.h"

#include <QStringList>

class QTreeWidget;

namespace vorn {

class Tabella;

// Splits the hidden names over the four 1000-character lists.
void Distribuisci_voci(const QStringList &nomi, QString (&liste)[4]);

class TFM_UTENTI : public ui::FunctionForm
{
public:
    explicit TFM_UTENTI(QWidget *owner = nullptr);
    ~TFM_UTENTI() override;
    QTreeWidget *TV_MENU;
    void Azzera_variabili();
    // Chooses a user in the users list; false when none was chosen.
    bool Seleziona_utente();
    void Abilita_tutto(bool nascondi);
    bool Salva(bool copia = false);
    bool Utente_selezionato() const { return m_selezionato; }

protected:
    bool formShow() override;

private:
    Tabella *m_utenti;
    bool m_selezionato = false;
};

extern TFM_UTENTI *FM_UTENTI;

} // namespace vorn
