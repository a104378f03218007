#!/usr/bin/python3
"""SMTP server of the mail tests: aiosmtpd on 127.0.0.1 and a free port.

Prints one JSON object a line on its standard output: first {"port": n},
then one object for each command it handles (HELO, MAIL, RCPT) and for each
message it receives, the message read back by Python's own MIME parser.
The addresses given with --refuser are refused with 550. It stops when its
standard input closes.
"""

import argparse
import base64
import email
import email.policy
import json
import socket
import sys

from aiosmtpd.controller import Controller


def ecrire(objet):
    print(json.dumps(objet), flush=True)


def lire_message(octets):
    """What a mail reader makes of the message: subject, text, files."""
    message = email.message_from_bytes(octets, policy=email.policy.default)
    parties = []
    for partie in message.iter_parts():
        parties.append({
            "type": partie.get_content_type(),
            "jeu": partie.get_content_charset(),
            "encodage": partie.get("Content-Transfer-Encoding"),
            "nom": partie.get_filename(),
            "octets": base64.b64encode(partie.get_payload(decode=True) or b"").decode(),
            "texte": partie.get_content() if partie.get_content_maintype() == "text" else None,
        })
    return {
        "sujet": str(message["Subject"]),
        "de": str(message["From"]),
        "a": [str(a) for a in message.get_all("To", [])],
        "defauts": [type(d).__name__ for d in message.defects],
        "parties": parties,
    }


class Enregistreur:
    def __init__(self, refusees):
        self.refusees = refusees

    async def handle_HELO(self, server, session, envelope, hostname):
        session.host_name = hostname
        ecrire({"evenement": "helo", "nom": hostname})
        return "250 {}".format(server.hostname)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address in self.refusees:
            ecrire({"evenement": "mail", "adresse": address, "refusee": True})
            return "550 5.1.0 Sender refused"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        ecrire({"evenement": "mail", "adresse": address, "refusee": False})
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refusees:
            ecrire({"evenement": "rcpt", "adresse": address, "refusee": True})
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        ecrire({"evenement": "rcpt", "adresse": address, "refusee": False})
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        contenu = envelope.content
        ecrire({
            "evenement": "data",
            "helo": session.host_name,
            "de": envelope.mail_from,
            "a": envelope.rcpt_tos,
            "donnees": base64.b64encode(contenu).decode(),
            "lu": lire_message(contenu),
        })
        return "250 Message accepted for delivery"


def port_libre():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--refuser", action="append", default=[])
    options = arguments.parse_args()

    controleur = None
    for _ in range(10):
        port = port_libre()
        try:
            controleur = Controller(Enregistreur(set(options.refuser)), hostname="127.0.0.1", port=port)
            controleur.start()
            break
        except OSError:
            controleur = None
    if controleur is None:
        print("Aucun port libre", file=sys.stderr)
        return 1
    ecrire({"port": port})
    sys.stdin.read()
    controleur.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
