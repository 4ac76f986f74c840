#pragma once
// Mail and transfer settings (MailVorn.ini in AREA COMUNE 2): the ordinary
// and certified mail accounts, sending through Outlook, the FTP site, and
// the connection test of each mail server.

#include "lib/archivi/sessione.h"
#include "lib/posta/impostazioni_posta.h"
#include "platform/ui/form.h"

namespace vorn {

// Fills Posta_smtp and Posta_pec from the file.
void Carica_impostazioni_posta();

class TFM_SETUPEMAIL : public ui::FunctionForm
{
public:
    explicit TFM_SETUPEMAIL(QWidget *owner = nullptr);

    void Azzera_variabili();
    void TB_CONFClick();
    // Connection test of a page (Button2 ordinary, Button1 certified).
    void Prova_configurazione(bool certificata);
    void Cambia_autenticazione(bool certificata);

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    QWidget *Campo(const QString &nome) const;
    QString Testo(const QString &nome) const;
    int Indice(const QString &nome) const;
};

extern TFM_SETUPEMAIL *FM_SETUPEMAIL;

} // namespace vorn
