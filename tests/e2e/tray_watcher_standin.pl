#!/usr/bin/perl
# A stand-in tray host's registry on the session bus it is started on: a KWin session without
# Plasma's shell has none, and Orvi's tray menu is how the tests ask for its diagnostics report.
# It prints "ready" once its name is on the bus.
use strict;
use warnings;

package Watcher;
use base qw(Net::DBus::Object);
use Net::DBus qw(:typing);
use Net::DBus::Exporter qw(org.kde.StatusNotifierWatcher);

dbus_method('RegisterStatusNotifierItem', ['string'], []);
dbus_method('RegisterStatusNotifierHost', ['string'], []);
dbus_property('RegisteredStatusNotifierItems', ['array', 'string'], 'read');
dbus_property('IsStatusNotifierHostRegistered', 'bool', 'read');
dbus_property('ProtocolVersion', 'int32', 'read');

sub new {
    my ($class, $service) = @_;
    my $self = $class->SUPER::new($service, '/StatusNotifierWatcher');
    $self->{items} = [];
    return bless $self, $class;
}
sub RegisterStatusNotifierItem { my ($self, $item) = @_; push @{$self->{items}}, $item; return; }
sub RegisterStatusNotifierHost { return; }
sub RegisteredStatusNotifierItems { return $_[0]->{items}; }
# Typed, or the property would go out as the text "1".
sub IsStatusNotifierHostRegistered { return dbus_boolean(1); }
sub ProtocolVersion { return dbus_int32(0); }

package main;
use Net::DBus;
use Net::DBus::Reactor;
$| = 1;
my $bus = Net::DBus->session;
my $watcher = Watcher->new($bus->export_service('org.kde.StatusNotifierWatcher'));
print "ready\n";
Net::DBus::Reactor->main->run;
